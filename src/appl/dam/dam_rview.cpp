/*
 * Holds the part of a record view that does not depend on the record class: the title, the fields
 * and the values they show. A derived view adds its fields once during construction, then for each
 * record either shows the title and writes text(i) or number(i), or calls blank(). The fields are
 * bound to these members by pointer, so a value is changed in place.
 */
#include "appl/dam/dam_rview.h"

DamRecordViewC::DamRecordViewC(IdT i_layoutId, DamApplC* i_pAppl, UIDescriptionC::TxtIdT i_title,
                               SoftkeysAdgC::SoftkeyIdT i_extraSoftkey)
    : DamEvd3XDlgC(i_layoutId, i_pAppl, i_extraSoftkey),
      m_titleId(i_title),
      m_title(i_title),
      m_titleAdg(static_cast<IdT>(i_layoutId + 8), &m_title, nullptr)
{
    // HUGE_VAL marks a number as unset, so no field starts with an arbitrary value.
    for (double& value : m_numbers) {
        value = HUGE_VAL;
    }
}

DamRecordViewC::~DamRecordViewC() = default;

void DamRecordViewC::addField(const DamFieldS& i_field)
{
    // A field beyond the 20th is dropped without being counted, so the loops over m_nofFields stay
    // within the arrays.
    if (!QUARLO_ASSERT(m_nofFields < MAX_FIELDS)) {
        return;
    }
    const int i = m_nofFields++;
    // For layout 7350 the title is 7358, the first field 7359 and the second 7360.
    const auto id = static_cast<IdT>(getId() + 9 + i);
    FieldAdgT& adg = m_fieldAdgs[i];
    switch (i_field.m_kind) {
    case DamFieldS::STRING:
        adg.emplace<StringAdgC>(id, &m_texts[i], nullptr);
        break;
    case DamFieldS::POINT_ID:
        adg.emplace<PointNoAdgC>(id, &m_texts[i], nullptr);
        break;
    case DamFieldS::COORDINATE:
        adg.emplace<CoordinateAdgC>(id, &m_numbers[i], nullptr);
        break;
    case DamFieldS::DISTANCE:
        adg.emplace<DistanceAdgC>(id, &m_numbers[i], nullptr);
        break;
    case DamFieldS::ANGLE:
        adg.emplace<AngleAdgC>(id, &m_numbers[i], nullptr, i_field.m_valueKind);
        break;
    case DamFieldS::ANGLE_DIFFERENCE:
        adg.emplace<AngleDifferenceAdgC>(id, &m_numbers[i], nullptr, i_field.m_valueKind);
        break;
    case DamFieldS::NUMBER: {
        NumericAdgC& number = adg.emplace<NumericAdgC>(id, &m_numbers[i], nullptr);
        number.setPrecision(i_field.m_precision);
        number.setSigned(i_field.m_bSigned);
        number.setRange(i_field.m_min, i_field.m_max);
        break;
    }
    }
}

bool DamRecordViewC::isValid() const
{
    bool bValid = DamEvd3XDlgC::isValid() && m_titleAdg.isValid();
    for (int i = 0; i < m_nofFields && bValid; ++i) {
        bValid = std::visit(
            [](const auto& i_adg) {
                if constexpr (std::is_base_of_v<AdgetC, std::remove_cvref_t<decltype(i_adg)>>) {
                    return i_adg.isValid();
                } else {
                    // An empty variant means that no case in addField matched the kind, and makes
                    // the whole view invalid.
                    return false;
                }
            },
            m_fieldAdgs[i]);
    }
    return bValid;
}

void DamRecordViewC::showTitle(UIDescriptionC::TxtIdT i_title)
{
    // blank() overwrites the title, so it is set from its id again for each record shown.
    if (!m_title.setTxtId(i_title)) {
        m_title.format("%s", "");
    }
}

void DamRecordViewC::blank()
{
    m_title.format("%s", "");
    for (int i = 0; i < m_nofFields; ++i) {
        m_texts[i] = WStringC();
        m_numbers[i] = HUGE_VAL;
    }
}
