/*
 * Reads and writes coding records and defines the records for measuring-program results. Code and
 * attribute records stream the common record part first and then their own fields, with read()
 * following the order of write(). The result classes have no streaming code here: each hands its
 * type and a field layout to a base class. A code record also keeps the address of its attributes
 * record, which its write() leaves out.
 */
#include "lib_fld/fs_codin.h"

#include "lib_fld/fs_fbook.h"

namespace {

using F = FSFieldT;

// Stream orders after the common header.
constexpr auto STAKEOUT_POINT = FSValueRecordC::layout({F::text(1), F::value(1), F::value(2), F::value(3)});
// The order of the entries is the stored order, so rearranging them would make records already
// stored read back into the wrong fields.
constexpr auto STAKEOUT_RESULT = FSValueRecordC::layout({F::value(1), F::value(2), F::value(3)});
constexpr auto AREA_RESULT = FSValueRecordC::layout(
    {F::shortValue(1), F::value(1), F::value(2), F::value(3), F::value(4), F::value(5)});
constexpr auto REH_RESULT = FSValueRecordC::layout({F::value(1), F::text(1), F::text(2)});
constexpr auto MLN_RESULT = FSValueRecordC::layout(
    {F::text(1), F::text(2), F::value(1), F::value(2), F::value(3), F::value(4)});

} // namespace

// ---------------------------------------------------------------------------
// FSCodeAttributesC

FSCodeAttributesC::FSCodeAttributesC() : FSRecordC(FS_ATTRIBUTES) {}

FSCodeAttributesC::~FSCodeAttributesC() = default;

// All MAX_ATTRIBUTES texts are written, empty ones too, and no count is stored. Changing that
// constant therefore changes the record format.
bool FSCodeAttributesC::write(FSStreamC& io_stream) const
{
    bool ok = FSRecordC::write(io_stream) && io_stream.good();
    for (int i = 0; i < MAX_ATTRIBUTES && ok; ++i) {
        ok = io_stream.putText(m_szAttribs[i]);
    }
    return ok;
}

bool FSCodeAttributesC::read(FSStreamC& io_stream)
{
    bool ok = FSRecordC::read(io_stream) && io_stream.good();
    for (int i = 0; i < MAX_ATTRIBUTES && ok; ++i) {
        ok = io_stream.getText(m_szAttribs[i]);
    }
    return ok;
}

// ---------------------------------------------------------------------------
// FSCodeRecordC

FSCodeRecordC::FSCodeRecordC(std::uint8_t i_nType) : FSRecordC(i_nType) {}

FSCodeRecordC::~FSCodeRecordC() = default;

bool FSCodeRecordC::write(FSStreamC& io_stream) const
{
    bool ok = FSRecordC::write(io_stream) && io_stream.good() && io_stream.putText(m_szCode) &&
              io_stream.putText(m_szDescription);
    for (int i = 0; i < MAX_ATTRIBUTES && ok; ++i) {
        // Each text is followed at once by its type byte, so read() has to alternate in the same
        // way.
        ok = io_stream.putText(m_szAttribs[i]) && io_stream.putByte(static_cast<char>(m_nAttribTypes[i]));
    }
    return ok;
}

bool FSCodeRecordC::read(FSStreamC& io_stream)
{
    // The object may have held another record before; without this reset its old link would be
    // taken for the new record's attributes.
    m_attributesRecId.setInvalid();
    bool ok = FSRecordC::read(io_stream) && io_stream.good() && io_stream.getText(m_szCode) &&
              io_stream.getText(m_szDescription);
    for (int i = 0; i < MAX_ATTRIBUTES && ok; ++i) {
        char type = 0;
        ok = io_stream.getText(m_szAttribs[i]) && io_stream.getByte(type);
        // The cast restores the sign where plain char is unsigned: byte 0xFF becomes -1.
        m_nAttribTypes[i] = static_cast<signed char>(type);
    }
    return ok;
}

// An invalid address is stored as well, which clears the link; the result tells whether a usable
// link is now set.
bool FSCodeRecordC::setAttributesRecId(const FSAddressC& i_address)
{
    m_attributesRecId = i_address;
    return i_address.isValid();
}

FSAddressC FSCodeRecordC::getAttributesRecId()
{
    return FSFieldBookC::getRelated(*this, FS_ATTRIBUTES, m_attributesRecId);
}

FSCodeC::FSCodeC() : FSCodeRecordC(FS_FREE_CODE) {}

FSCodeC::~FSCodeC() = default;

// ---------------------------------------------------------------------------
// FSCodeExtC

FSCodeExtC::FSCodeExtC() : FSCodeRecordC(FS_POINT_CODE) {}

FSCodeExtC::~FSCodeExtC() = default;

// The side byte is written only when a side is set. Its absence is recognised by the record ending
// after the point id, so it must remain the last field.
bool FSCodeExtC::write(FSStreamC& io_stream) const
{
    return FSCodeRecordC::write(io_stream) && io_stream.putText(m_szPtId) &&
           (m_side == SIDE_NONE || io_stream.putByte(static_cast<char>(m_side)));
}

bool FSCodeExtC::read(FSStreamC& io_stream)
{
    // Reset before reading, so a record without the byte, or a failed read, does not keep the
    // previous side.
    m_side = SIDE_NONE;
    if (!FSCodeRecordC::read(io_stream) || !io_stream.getText(m_szPtId)) {
        return false;
    }
    char side = 0;
    // Checking left() first keeps a record that ends here from being read past its end and
    // failing.
    if (io_stream.left() > 0 && io_stream.getByte(side)) {
        m_side = sideOfByte(side);
    }
    return io_stream.good();
}

// Values other than before and after become SIDE_NONE, and the record is marked modified even if
// the side is unchanged.
void FSCodeExtC::setMeasurementSide(SideT i_side)
{
    m_side = i_side == SIDE_BEFORE || i_side == SIDE_AFTER ? i_side : SIDE_NONE;
    setModified();
}

// An unknown stored byte becomes SIDE_NONE, so m_side does not take a value outside the enum's
// names.
FSCodeExtC::SideT FSCodeExtC::sideOfByte(char i_cByte)
{
    return i_cByte == SIDE_BEFORE ? SIDE_BEFORE : i_cByte == SIDE_AFTER ? SIDE_AFTER : SIDE_NONE;
}

// ---------------------------------------------------------------------------
// Measuring-program results

FSStakeoutPointC::FSStakeoutPointC() : FSCoordPointRecordC(FS_STAKEOUT_POINT, STAKEOUT_POINT) {}

// Type and layout belong together as a pair: a stakeout result streams three values, a
// missing-line result two texts and then four values.
FSStakeoutResultC::FSStakeoutResultC() : FSValuesRecordC(FS_STAKEOUT_RESULT, STAKEOUT_RESULT) {}

FSAreaResultC::FSAreaResultC() : FSValueRecordC(FS_AREA_RESULT, AREA_RESULT) {}

FSRemoteHeightResultC::FSRemoteHeightResultC() : FSTextValuesRecordC(FS_REH_RESULT, REH_RESULT) {}

FSMissingLineResultC::FSMissingLineResultC() : FSValuesRecordC(FS_MLN_RESULT, MLN_RESULT) {}
