// BubbleAnimatedMenu: creation.
#include "BubbleAnimatedMenu.h"

BubbleAnimatedMenu* BubbleAnimatedMenu::create() { return engine::createAutoreleased<BubbleAnimatedMenu>(); }

bool BubbleAnimatedMenu::init() { return engine::Menu::init(); }
