#include "lib_mmi/rstring.h"

#include "lib_mmi/mmi.h"
#include "lib_mmi/uistream.h"
#include "plat/debug.h"

namespace {

// Decodes the big-endian text of i_id into o_units; false when the id is
// unknown or the text is longer than a string holds. The UI description
// only accepts texts whose zero unit lies inside their entry.
bool readPackageText(UIDescriptionC::TxtIdT i_id, std::uint16_t (&o_units)[WStringC::MAXLEN], int& o_len)
{
    const std::uint8_t* pTxt = MmiC::s_uiDesc.getTxt(i_id);
    if (pTxt == nullptr) {
        return false;
    }
    int len = 0;
    for (std::uint16_t unit = readBe16(pTxt); unit != 0; unit = readBe16(pTxt + 2 * len)) {
        if (len == WStringC::MAXLEN) {
            return false;
        }
        o_units[len++] = unit;
    }
    o_len = len;
    return true;
}

} // namespace

RStringC::RStringC(UIDescriptionC::TxtIdT i_id)
{
    setTxtId(i_id);
    QUARLO_ASSERT(isValid());
}

bool RStringC::setTxtId(UIDescriptionC::TxtIdT i_id)
{
    std::uint16_t units[MAXLEN];
    int len = 0;
    if (!readPackageText(i_id, units, len)) {
        return false;
    }
    assignUnits(units, len);
    return true;
}
