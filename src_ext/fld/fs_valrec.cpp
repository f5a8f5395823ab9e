#include "lib_fld/fs_valrec.h"

#include "lib_fld/fs_fbook.h"

FSValueRecordC::FSValueRecordC(std::uint8_t i_nType, LayoutT i_layout) : FSRecordC(i_nType), m_layout(i_layout) {}

FSValueRecordC::~FSValueRecordC() = default;

bool FSValueRecordC::write(FSStreamC& io_stream) const
{
    bool ok = FSRecordC::write(io_stream) && io_stream.good();
    for (const FSFieldT& field : m_layout) {
        if (!ok) {
            break;
        }
        const int i = field.m_nNumber - 1;
        switch (field.m_kind) {
        case FSFieldT::TEXT:
            ok = io_stream.putText(m_szTexts[i]);
            break;
        case FSFieldT::VALUE:
            ok = io_stream.putDouble(m_dValues[i]);
            break;
        case FSFieldT::SHORT:
            ok = io_stream.putShort(m_sShorts[i]);
            break;
        }
    }
    return ok;
}

bool FSValueRecordC::read(FSStreamC& io_stream)
{
    // What was related to the record held before does not belong to this one.
    m_relatedRecId.setInvalid();
    bool ok = FSRecordC::read(io_stream) && io_stream.good();
    for (const FSFieldT& field : m_layout) {
        if (!ok) {
            break;
        }
        const int i = field.m_nNumber - 1;
        switch (field.m_kind) {
        case FSFieldT::TEXT:
            ok = io_stream.getText(m_szTexts[i]);
            break;
        case FSFieldT::VALUE:
            ok = io_stream.getDouble(m_dValues[i]);
            break;
        case FSFieldT::SHORT:
            ok = io_stream.getShort(m_sShorts[i]);
            break;
        }
    }
    return ok;
}

FSAddressC FSValueRecordC::getRelatedRecId(std::uint8_t i_nType)
{
    return FSFieldBookC::getRelated(*this, i_nType, m_relatedRecId);
}
