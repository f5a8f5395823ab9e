/*
 * Ties the height transfer, hidden point and reserved record classes to their type codes and
 * stream layouts. Each constructor only passes these up to its base class, so a record's field
 * order is decided by the constant it names.
 */
#include "lib_fld/fs_hgt.h"

namespace {

using F = FSFieldT;

// Stream orders after the common header.
constexpr auto HGT_RESULT = FSValueRecordC::layout({F::value(1), F::value(2)});
constexpr auto HGT_RESIDUAL = FSValueRecordC::layout({F::value(1), F::value(2), F::text(1)});
constexpr auto HIDDEN_POINT = FSValueRecordC::layout({F::text(1), F::text(2), F::value(1), F::value(2), F::value(3)});
// Value 2 precedes value 1, here and in RESERVED_C: list position sets the stream order, so
// sorting the numbers would swap the two values of records already stored.
constexpr auto RESERVED_A =
    FSValueRecordC::layout({F::shortValue(1), F::shortValue(2), F::value(2), F::value(1)});
// The second short value closes the record, after all three texts, while A and C keep both shorts
// in front.
constexpr auto RESERVED_B = FSValueRecordC::layout({F::shortValue(1), F::text(1), F::value(1), F::value(2), F::text(2),
                                                    F::value(3), F::text(3), F::shortValue(2)});
constexpr auto RESERVED_C =
    FSValueRecordC::layout({F::shortValue(1), F::shortValue(2), F::text(1), F::value(2), F::value(1)});

} // namespace

// Passes no layout; the field order is left to FSKnownPointC.
FSHgtPointC::FSHgtPointC() : FSKnownPointC(FS_HGT_TARGET) {}

FSHgtResultC::FSHgtResultC() : FSValuesRecordC(FS_HGT_RESULT, HGT_RESULT) {}

FSHgtResidualC::FSHgtResidualC() : FSPointValuesRecordC(FS_HGT_RESIDUAL, HGT_RESIDUAL) {}

FSHiddenPointTargetC::FSHiddenPointTargetC() : FSCoordPointRecordC(FS_HIDDENPOINT_TARGET, HIDDEN_POINT) {}

FSReservedAC::FSReservedAC(std::uint8_t i_nType) : FSReservedC(i_nType, RESERVED_A) {}

FSReservedBC::FSReservedBC(std::uint8_t i_nType) : FSReservedC(i_nType, RESERVED_B) {}

FSReservedCC::FSReservedCC(std::uint8_t i_nType) : FSReservedC(i_nType, RESERVED_C) {}

// The layouts rotate from here: 52, 55 and 58 take A, 53, 56 and 59 take B, 54, 57 and 60 take C.
FSReserved52C::FSReserved52C() : FSReservedAC(FS_RESERVED_52) {}

FSReserved53C::FSReserved53C() : FSReservedBC(FS_RESERVED_53) {}

FSReserved54C::FSReserved54C() : FSReservedCC(FS_RESERVED_54) {}

FSReserved55C::FSReserved55C() : FSReservedAC(FS_RESERVED_55) {}

FSReserved56C::FSReserved56C() : FSReservedBC(FS_RESERVED_56) {}

FSReserved57C::FSReserved57C() : FSReservedCC(FS_RESERVED_57) {}

FSReserved58C::FSReserved58C() : FSReservedAC(FS_RESERVED_58) {}

FSReserved59C::FSReserved59C() : FSReservedBC(FS_RESERVED_59) {}

FSReserved60C::FSReserved60C() : FSReservedCC(FS_RESERVED_60) {}
