"""Nodes of the layout documents (the JSON the layout reader reads) and the writing of the
documents and their flat pictures, shared by the layout generators.

A node names its member after its properties and only when it has one; with member_first the
member comes first and is always named (null for none), as the older documents have it."""
import json
import os

from flatpng import png

FONT = "Arial Rounded MT Bold.ttf"
BROWN = [102, 53, 0]
WHITE = [255, 255, 255]
INK = [40, 40, 40]


def node(cls, props, member=None, children=None, member_first=False):
    if member_first:
        made = {"class": cls, "member": member, "properties": props}
    else:
        made = {"class": cls, "properties": props}
        if member:
            made["member"] = member
    if children:
        made["children"] = children
    return made


def label(member, text, size, position, width=200, colour=BROWN, visible=True, align="center", height=None,
          member_first=False, **extra):
    """A label one line high (size + 8) unless a height is given; extra properties come last."""
    props = {"text": text, "font": FONT, "fontSize": size, "color": colour, "position": position,
             "hAlign": align, "vAlign": "center", "dimensions": [width, size + 8 if height is None else height]}
    if not visible:
        props["visible"] = False
    props.update(extra)
    return node("LabelTTF", props, member, member_first=member_first)


def sprite(member, frame, position, visible=True, children=None, **extra):
    props = {"frame": frame, "position": position}
    if not visible:
        props["visible"] = False
    props.update(extra)
    return node("Sprite", props, member, children)


def button(member, normal, selected, position, selector=None, disabled=None, visible=True, children=None,
           member_first=False, **extra):
    """A menu item of three pictures; the disabled one is the selected one unless given."""
    props = {"normal": normal, "selected": selected, "disabled": disabled or selected, "position": position}
    if selector:
        props["selector"] = selector
    if not visible:
        props["visible"] = False
    props.update(extra)
    return node("MenuItemImage", props, member, children, member_first)


def menu(member, items, member_first=False, **extra):
    props = {"position": [0, 0]}
    props.update(extra)
    return node("Menu", props, member, items, member_first=member_first)


def document_text(doc):
    return json.dumps(doc, indent=1) + "\n"


def write_file(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def write_pictures(out, pictures, level=-1):
    """Each picture of the map, name to (width, height, colour[, border]), as a flat PNG under out,
    compressed at the zlib level."""
    for name, (w, h, colour, *border) in pictures.items():
        write_file(os.path.join(out, name), png(w, h, colour, border[0] if border else None, level))


def write_documents(out, documents):
    """Each document of the map, file name to document, under out."""
    for name, doc in documents.items():
        write_file(os.path.join(out, name), document_text(doc).encode())
