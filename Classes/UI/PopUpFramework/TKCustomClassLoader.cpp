// TKCustomClassLoader: the registration table, walked in order.
#include "TKCustomClassLoader.h"

#include "KWDialogViewLoader.h"
#include "KWIndicatorViewLoader.h"
#include "KWLoadingViewLoader.h"
#include "TKLabelStyleBuilderLoader.h"
#include "engine/NodeLoaderLibrary.h"

namespace {

// Ties layout class names to loader factories and registers each pair with the engine's shared
// node-loader library.
struct Registration {
  const char* className;
  engine::NodeLoader* (*loader)();
};

// Gives the different static loader() functions one plain signature without arguments, so that
// they fit a single table column.
template <class L>
engine::NodeLoader* makeLoader() {
  return L::loader();
}

// In registration order.
const Registration kRegistrations[] = {
    {"KWDialogView", makeLoader<KWDialogViewLoader>},
    {"KWLoadingView", makeLoader<KWLoadingViewLoader>},
    {"KWIndicatorView", makeLoader<KWIndicatorViewLoader>},
    {"TKLabelStyle", makeLoader<TKLabelStyleBuilderLoader>},
};

}  // namespace

// Loaders are created here, one per row as it is registered; the table itself holds only function
// pointers.
void TKCustomClassLoader::loadAllCCBCustomClasses() {
  engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::getInstance();
  for (const Registration& row : kRegistrations) library->registerNodeLoader(row.className, row.loader());
}
