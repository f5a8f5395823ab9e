/*
 * Stores and loads records whose fields are described by a layout, a list that gives each field's
 * kind and number. Writing and reading share one walk over that layout and differ only in the
 * callable handed to it, which picks a put or get overload by the member's type. The base record's
 * part goes first in both directions.
 */
#include "lib_fld/fs_valrec.h"

#include "lib_fld/fs_fbook.h"

namespace {

// One field to or from the stream, by the member's type.
bool put(FSStreamC& io_stream, const char* i_pText)
{
    return io_stream.putText(i_pText);
}

bool put(FSStreamC& io_stream, double i_dValue)
{
    return io_stream.putDouble(i_dValue);
}

bool put(FSStreamC& io_stream, std::int16_t i_sValue)
{
    return io_stream.putShort(i_sValue);
}

bool get(FSStreamC& io_stream, char* o_pText)
{
    return io_stream.getText(o_pText);
}

bool get(FSStreamC& io_stream, double& o_dValue)
{
    return io_stream.getDouble(o_dValue);
}

bool get(FSStreamC& io_stream, std::int16_t& o_sValue)
{
    return io_stream.getShort(o_sValue);
}

} // namespace

FSValueRecordC::FSValueRecordC(std::uint8_t i_nType, LayoutT i_layout) : FSRecordC(i_nType), m_layout(i_layout) {}

FSValueRecordC::~FSValueRecordC() = default;

// The stream receives bare values without kind or number, so the layout's order is the stored
// order: reading needs the same layout that wrote the record.
template <class RecordT, class TransferT>
bool FSValueRecordC::transferFields(RecordT& io_record, TransferT i_transfer)
{
    for (const FSFieldT& field : io_record.m_layout) {
        // Numbers count from 1 within a kind: VALUE number 3 is m_dValues[2].
        const int i = field.m_nNumber - 1;
        bool ok = false;
        switch (field.m_kind) {
        case FSFieldT::TEXT:
            ok = i_transfer(io_record.m_szTexts[i]);
            break;
        case FSFieldT::VALUE:
            ok = i_transfer(io_record.m_dValues[i]);
            break;
        case FSFieldT::SHORT:
            ok = i_transfer(io_record.m_sShorts[i]);
            break;
        }
        if (!ok) {
            // Fields already transferred stay as they are, so a failed read can leave the record
            // partly overwritten.
            return false;
        }
    }
    return true;
}

bool FSValueRecordC::write(FSStreamC& io_stream) const
{
    return FSRecordC::write(io_stream) && io_stream.good() &&
           transferFields(*this, [&io_stream](const auto& i_field) { return put(io_stream, i_field); });
}

bool FSValueRecordC::read(FSStreamC& io_stream)
{
    // What was related to the record held before does not belong to this one.
    m_relatedRecId.setInvalid();
    return FSRecordC::read(io_stream) && io_stream.good() &&
           transferFields(*this, [&io_stream](auto& o_field) { return get(io_stream, o_field); });
}

FSAddressC FSValueRecordC::getRelatedRecId(std::uint8_t i_nType)
{
    return FSFieldBookC::getRelated(*this, i_nType, m_relatedRecId);
}
