// ui-geometry PACKAGE [DIALOG-ID...]: checks the dialogs of a compiled UI
// package (all of them without ids) against the rules of a readable screen
// and prints every violation as "dialog ID page P widget W: what", then a
// count per dialog that breaks a rule and the totals.
// ui-geometry --ids PACKAGE: prints the package's dialog ids, one a line.
//
// Exit status: 0 when every dialog checked is clean, 1 when any breaks a
// rule, 2 when the package cannot be read.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "uigeom/uigeom.h"

int main(int argc, char** argv)
{
    const bool bListIds = argc > 1 && std::string(argv[1]) == "--ids";
    if (bListIds) {
        --argc;
        ++argv;
    }
    if (argc < 2 || (bListIds && argc > 2)) {
        std::fprintf(stderr, "usage: ui-geometry PACKAGE [DIALOG-ID...]\n       ui-geometry --ids PACKAGE\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    uigeom::PackageGeometryC package(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    if (!file || bytes.empty() || !package.isValid()) {
        std::fprintf(stderr, "ui-geometry: %s is no UI package\n", argv[1]);
        return 2;
    }
    if (bListIds) {
        for (std::uint16_t id : package.dialogIds()) {
            std::printf("%u\n", id);
        }
        return 0;
    }
    std::vector<std::uint16_t> ids;
    for (int n = 2; n < argc; ++n) {
        char* pEnd = nullptr;
        const long id = std::strtol(argv[n], &pEnd, 10);
        if (*pEnd != '\0' || id < 0 || id > 0xFFFE) {
            std::fprintf(stderr, "ui-geometry: no dialog id '%s'\n", argv[n]);
            return 2;
        }
        ids.push_back(static_cast<std::uint16_t>(id));
    }
    if (ids.empty()) {
        ids = package.dialogIds();
    }
    std::map<std::uint16_t, int> perDialog;
    std::size_t total = 0;
    for (std::uint16_t id : ids) {
        for (const uigeom::ViolationS& v : package.check(id)) {
            std::printf("dialog %u page %d widget %d: %s\n", v.dialogId, v.page + 1, v.widgetId, v.what.c_str());
            ++perDialog[id];
            ++total;
        }
    }
    for (const auto& [id, count] : perDialog) {
        std::printf("dialog %u: %d violations\n", id, count);
    }
    std::printf("%zu violations in %zu of %zu dialogs\n", total, perDialog.size(), ids.size());
    return total == 0 ? 0 : 1;
}
