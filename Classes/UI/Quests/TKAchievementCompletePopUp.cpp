// TKAchievementCompletePopUp: creation.
#include "TKAchievementCompletePopUp.h"

TKAchievementCompletePopUp* TKAchievementCompletePopUp::create() { return engine::createAutoreleased<TKAchievementCompletePopUp>(); }

bool TKAchievementCompletePopUp::init() { return engine::Layer::init(); }
