// plaxen-ui OUT.lay: compiles the simulator's UI package, every set of the
// programs, into one package file.
#include <cstdio>
#include <optional>
#include <string>

#include "ostrel/layout.h"
#include "ostrel/ui/uisets.h"
#include "plat/utf16.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: plaxen-ui OUT.lay\n");
        return 2;
    }
    ostrel::CLayout layout;
    if (!ostrel::ui::addAllSets(layout)) {
        std::fprintf(stderr, "plaxen-ui: a UI set was refused (QUARLO_DEBUG=1 tells which)\n");
        return 1;
    }
    const std::u16string path = plat::utf8ToUtf16(argv[1]);
    if (layout.Compile(std::u16string_view(path)) != 0) {
        std::fprintf(stderr, "plaxen-ui: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
