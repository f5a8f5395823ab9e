/*
 * Reads the same bytes in two ways and adds up all that it reads. First they are loaded as the
 * global UI description and looked up by id; then a bare PackageC walks the index by position, and
 * once more inside each entry that is itself a package. The second pass also runs when the
 * description is not valid, so damaged input still gets read. The sum has no meaning and exists
 * only to make the reads happen.
 */
#include "support/package_probe.h"

#include <cstdio>

#include "lib_mmi/mmi.h"
#include "lib_mmi/package.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/uistream.h"

namespace support {

namespace {

// Touches every byte of an entry through the input stream, so that the
// sanitizers see any entry that reaches outside the buffer.
unsigned streamThrough(const std::uint8_t* i_pData, std::uint16_t i_length)
{
    if (i_pData == nullptr || i_length == 0) {
        return 0;
    }
    UIIStreamC in(i_pData, i_length);
    unsigned sum = 0;
    std::int16_t value = 0;
    while (in.readShortBe(value)) {
        // Added as unsigned, so the sum may wrap without undefined behaviour.
        sum += static_cast<std::uint16_t>(value);
    }
    // Peeks after a read has been refused, to try the reader at the very end of the data; an odd
    // length ends in the middle of a short.
    sum += static_cast<unsigned>(in.peekShortBe());
    return sum;
}

// Fetches each entry by position and again by its id, since the two lookups take different ways
// through the index and may differ when an id occurs twice. Returns the count the package states,
// including entries that could not be fetched.
std::size_t walk(const PackageC& i_package, unsigned& io_sum)
{
    if (!i_package.isAttached()) {
        return 0;
    }
    const std::uint16_t count = i_package.getNumOfEntries();
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint16_t id = 0;
        const std::uint8_t* pData = nullptr;
        std::uint16_t length = 0;
        if (i_package.getEntry(i, id, pData, length) == 0) {
            io_sum += streamThrough(pData, length);
            const std::uint8_t* pFound = nullptr;
            std::uint16_t foundLength = 0;
            if (i_package.findEntry(id, pFound, foundLength) == 0) {
                io_sum += streamThrough(pFound, foundLength);
            }
        }
    }
    return count;
}

} // namespace

std::size_t probePackage(const std::uint8_t* i_pData, std::size_t i_size)
{
    const auto size = static_cast<std::uint32_t>(i_size);
    std::size_t reached = 0;
    unsigned sum = 0;

    MmiC::loadUIDescription(i_pData, size);
    const UIDescriptionC& desc = MmiC::s_uiDesc;
    if (desc.isValid()) {
        // Ids around the usual ranges and the ends of the id space.
        for (std::uint32_t id = 0; id < 0x10000; id += (id < 300 ? 1 : 997)) {
            // The counter has 32 bits because a 16-bit one would never reach 0x10000. It takes 0
            // to 300 one by one, then steps of 997 up to 65105.
            const auto id16 = static_cast<std::uint16_t>(id);
            RStringC text(id16);
            reached += text.isEmpty() ? 0 : 1;
            const std::uint8_t* pData = nullptr;
            std::uint16_t length = 0;
            if (desc.getDialog(id16, pData, length)) {
                sum += streamThrough(pData, length);
                ++reached;
            }
            if (desc.getFont(id16, pData, length)) {
                sum += streamThrough(pData, length);
                ++reached;
            }
        }
        // The steps above miss the last id, so it is asked for on its own.
        RStringC last(0xFFFF);
        reached += last.isEmpty() ? 0 : 1;
        // The bound is included on purpose of the probe: it also asks for the index just past the
        // last font.
        for (int i = 0; i <= desc.getNumFonts(); ++i) {
            sum += desc.getFontId(i);
        }
    }
    // s_uiDesc outlives this call while the bytes belong to the caller, so an empty load replaces
    // them.
    MmiC::loadUIDescription(nullptr, 0);

    PackageC bare;
    if (i_pData != nullptr && bare.attach(i_pData, size) == 0) {
        reached += walk(bare, sum);
        // Each entry may itself be a package (the master's are).
        const std::uint16_t count = bare.getNumOfEntries();
        for (std::uint16_t i = 0; i < count; ++i) {
            std::uint16_t id = 0;
            const std::uint8_t* pData = nullptr;
            std::uint16_t length = 0;
            PackageC inner;
            // The order matters: getEntry fills pData and length, which the two later conditions
            // use.
            if (bare.getEntry(i, id, pData, length) == 0 && length > 0 && inner.attach(pData, length) == 0) {
                reached += walk(inner, sum);
                inner.detach();
            }
        }
        bare.detach();
    }
    // Keeps the reads from being optimised away.
    static volatile unsigned s_sink = 0;
    s_sink = s_sink + sum;
    // An entry can count more than once, such as a dialog found by id and met again in the walk.
    return reached;
}

} // namespace support
