// TKAttributeWindow: creation.
#include "TKAttributeWindow.h"

TKAttributeWindow* TKAttributeWindow::create() { return engine::createAutoreleased<TKAttributeWindow>(); }

bool TKAttributeWindow::init() { return engine::Layer::init(); }
