// A print module whose entry returns no module, as one of a broken build
// might.
#include "PrintModule.h"

extern "C" Q_DECL_EXPORT CPrintModule* LUMARINT_PRINT_MODULE_ENTRY()
{
    return nullptr;
}
