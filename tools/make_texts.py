#!/usr/bin/env python3
"""Writes the game's localisation files from tools/texts/ and checks them against the keys in use.
- tools/texts/en.json holds the English texts, the default language's; tools/texts/<code>.json the
  texts translated so far for another language (any key it lacks keeps the English words).
- tools/texts/not_texts.json lists the upper-case names in the code that are no localisation keys
  (analytics events, marketing actions), each with its reason.
It writes, for every language code the game knows, "kw_local_<code>" (one JSON object) into
Resources/Localizable/ (the app package) and into devserver/resources/2/4/9/2/ (the texts pack the
development server serves).
  make_texts.py [--check] [--keys]
--check writes nothing and fails, naming them, when a key in use has no English text or a file
differs from what it would write; --keys prints the keys in use with where each is used."""
import glob
import json
import os
import re
import sys

sys.dont_write_bytecode = True  # nothing of the generator's own lands in the checkout
import written  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
TEXTS = os.path.join(ROOT, "tools", "texts")
OUTPUTS = ["Resources/Localizable", "devserver/resources/2/4/9/2"]
CODE_FOLDERS = ["Classes", "virtual_goods", "services", "jni", "KitewingSuite"]

# An upper-case name of two words or more in a string literal, and any upper-case literal handed
# straight to a lookup.
KEY_LITERAL = re.compile(r'"([A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+ ?)"')
# A table of keys named so (kWeekdayKeys[] = {"SUNDAY", "MONDAY", ...}): every one is a key.
KEY_TABLE = re.compile(r'\w+Keys\[\]\s*=\s*\{\s*("[A-Z][A-Z0-9_]* ?"(?:\s*,\s*"[A-Z][A-Z0-9_]* ?")+)\s*,?\s*\}')
LOOKUP = re.compile(r'\b(?:localisedText|getValueForKey|localised|setLocalisedText|setCaption|captionWithName|text)'
                    r'\(\s*(?:[A-Za-z_.>\-()]+,\s*)?"([A-Z][A-Z0-9_]* ?| )"')
# A key held in a variable named for one (const char* key = "HUNGRY"), one word or more.
KEY_VARIABLE = re.compile(r'\b\w*[kK]ey\w*\s*=\s*"([A-Z][A-Z0-9_]* ?)"')
# A key whose "%s" takes the reskin code: the game without a reskin code asks for the bare key.
RESKIN_KEY = re.compile(r'"([A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+)%s"')
# A layout's text that is a key rather than words.
LAYOUT_KEY = re.compile(r"^[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+$")


def language_codes():
    """The language texts of the game's language table ("en", "fr", ..., "zh_smpl")."""
    with open(os.path.join(ROOT, "virtual_goods", "VGUtil.cpp")) as source:
        text = source.read()
    codes = re.findall(r'\{kVGLangugaeCode\w+,\s*"([a-z_]+)"', text)
    if "en" not in codes:
        codes.insert(0, "en")
    return codes


def strip_comments(text):
    return re.sub(r"//[^\n]*|/\*.*?\*/", "", text, flags=re.S)


def code_keys(not_texts):
    keys = {}
    for folder in CODE_FOLDERS:
        for path in sorted(glob.glob(os.path.join(ROOT, folder, "**", "*.[ch]*"), recursive=True)):
            if not path.endswith((".cpp", ".h")):
                continue
            with open(path, encoding="utf-8", errors="replace") as source:
                text = strip_comments(source.read())
            found = KEY_LITERAL.findall(text) + LOOKUP.findall(text) + RESKIN_KEY.findall(text)
            found += KEY_VARIABLE.findall(text)
            for table in KEY_TABLE.findall(text):
                found += re.findall(r'"([^"]+)"', table)
            for key in found:
                if not any(re.fullmatch(rule, key) for rule in not_texts):
                    keys.setdefault(key, os.path.relpath(path, ROOT))
    return keys


def layout_texts(node, found):
    if isinstance(node, dict):
        for name, value in node.items():
            if name == "text" and isinstance(value, str) and LAYOUT_KEY.match(value):
                found.append(value)
            else:
                layout_texts(value, found)
    elif isinstance(node, list):
        for value in node:
            layout_texts(value, found)


def layout_keys():
    keys = {}
    paths = glob.glob(os.path.join(ROOT, "Resources", "**", "*.ccbi"), recursive=True)
    paths += glob.glob(os.path.join(ROOT, "devserver", "resources", "**", "*.ccbi"), recursive=True)
    for path in sorted(paths):
        try:
            with open(path) as source:
                document = json.load(source)
        except ValueError:
            continue
        found = []
        layout_texts(document, found)
        for key in found:
            keys.setdefault(key, os.path.relpath(path, ROOT))
    return keys


def catalogue_keys(not_texts):
    """Key-like values of the development catalogue's rows and data files."""
    keys = {}
    for path in sorted(glob.glob(os.path.join(ROOT, "devserver", "catalogue", "*.*"))):
        if not path.endswith((".sql", ".json")):
            continue
        with open(path) as source:
            text = source.read()
        for key in re.findall(r"""['"]([A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+)['"]""", text):
            if not any(re.fullmatch(rule, key) for rule in not_texts):
                keys.setdefault(key, os.path.relpath(path, ROOT))
    return keys


def keys_in_use():
    with open(os.path.join(TEXTS, "not_texts.json")) as source:
        not_texts = json.load(source)
    keys = {}
    for found in (code_keys(not_texts), layout_keys(), catalogue_keys(not_texts)):
        for key, where in found.items():
            keys.setdefault(key, where)
    return keys


def read_texts(code):
    path = os.path.join(TEXTS, code + ".json")
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as source:
        texts = json.load(source)
    bad = [key for key, value in texts.items() if not isinstance(value, str)]
    if bad:
        raise SystemExit(f"make_texts: {code}.json: not a text: {', '.join(bad)}")
    return texts


def placeholders(text):
    return sorted(re.findall(r"%(?:\d+\$)?[-+#0]*\d*(?:\.\d+)?[hlLqjzt]*[diouxXeEfFgGaAcsp@]", text.replace("%%", "")))


def all_files():
    english = read_texts("en")
    files, faults = {}, []
    for code in language_codes():
        texts = dict(english)
        for key, text in read_texts(code).items() if code != "en" else []:
            if key not in english:
                faults.append(f"{code}.json: {key} has no English text")
            elif placeholders(text) != placeholders(english[key]):
                faults.append(f"{code}.json: {key} fills other placeholders than the English text")
            else:
                texts[key] = text
        data = (json.dumps(texts, ensure_ascii=False, indent=1, sort_keys=True) + "\n").encode("utf-8")
        for folder in OUTPUTS:
            files[f"{folder}/kw_local_{code}"] = data
    return english, files, faults


def main(argv):
    check = "--check" in argv
    english, files, faults = all_files()
    used = keys_in_use()
    if "--keys" in argv:
        for key in sorted(used):
            print(f"{key}\t{used[key]}")
        return 0
    faults += [f"no English text for {key} (used in {used[key]})" for key in sorted(used) if key not in english]
    stale = written.sync(ROOT, files, check)
    if check and stale:
        faults.append("out of date (run tools/make_texts.py): " + ", ".join(stale))
    if faults:
        print("make_texts:\n  " + "\n  ".join(faults))
        return 1
    print(f"make_texts: {len(used)} keys in use, {len(files)} files, {len(stale)} {'stale' if check else 'written'}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
