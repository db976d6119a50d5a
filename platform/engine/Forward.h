// Forward declarations of the engine's classes, for headers that only name them.
#pragma once

namespace engine {
class Action;
class Animation;
class Array;
class Dictionary;
class EditBox;
class EditBoxDelegate;
class Event;
class Image;
class LabelTTF;
class Layer;
class LayerColor;
class LayoutAnimationManager;
class Menu;
class MenuItem;
class MenuItemImage;
class MenuItemSprite;
class Node;
class NodeLoader;
class ParticleSystem;
class Scene;
class Scheduler;
class Sprite;
class String;
class TMXLayer;
class TMXTiledMap;
class TableView;
class TableViewCell;
class TextFieldTTF;
class Texture2D;
class Touch;
}  // namespace engine
