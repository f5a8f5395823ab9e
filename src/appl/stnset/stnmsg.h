// The boxes that free station and height transfer both show, and the face
// check of a target measured in both faces, which shows the face boxes.
// Each box is its row of the shared station box table (stnmsgtab.h); the
// text is the layout's, in the set of the program that owns the box. Build
// one on the stack and run it: first softkey 1; second softkey, ESC and the
// time-out 0.
#pragma once

#include <string_view>

#include "appl/com/com_msg.h"
#include "appl/stnset/stnmsgtab.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"

#define QUARLO_STN_BOX(NAME, DIALOG)                                                                            \
    class NAME : public ComMsgBoxC {                                                                            \
    public:                                                                                                     \
        static constexpr IdT DIALOG_ID = DIALOG;                                                                \
        NAME() : ComMsgBoxC(stnbox::box(DIALOG)) {}                                                             \
        static const char* getClassName() { return #NAME; }                                                     \
    };                                                                                                          \
    static_assert(std::string_view(stnbox::box(DIALOG).m_pcClassName) == #NAME, "the table names the class"); \
    static_assert(fitsBoxPool<NAME>())

// The height failed; the computation goes on without it.
QUARLO_STN_BOX(FstMsg3920C, 3920);
// The chosen target is the station point.
QUARLO_STN_BOX(HgtMsg5155C, 5155);
// The target is measured already: 1 measures it again.
QUARLO_STN_BOX(HgtMsg5165C, 5165);

#undef QUARLO_STN_BOX

// The faces of a target differ beyond a limit: the target id in the point
// field (dialog id + 1), the two texts in the text fields (+ 2, + 3).
class FstFaceMsgBoxC : public ComMsgBoxC {
public:
    ~FstFaceMsgBoxC() override;

protected:
    FstFaceMsgBoxC(const combox::BoxS& i_box, const WStringC& i_pointId, const WStringC& i_text1,
                   const WStringC& i_text2);

private:
    WStringC m_pointId;
    WStringC m_text1;
    WStringC m_text2;
    PointNoAdgC m_pointIdAdg;
    StringAdgC m_text1Adg;
    StringAdgC m_text2Adg;
};

#define QUARLO_FST_FACE_BOX(NAME, DIALOG)                                                                       \
    class NAME : public FstFaceMsgBoxC {                                                                        \
    public:                                                                                                     \
        static constexpr IdT DIALOG_ID = DIALOG;                                                                \
        NAME(const WStringC& i_pointId, const WStringC& i_text1, const WStringC& i_text2)                       \
            : FstFaceMsgBoxC(stnbox::box(DIALOG), i_pointId, i_text1, i_text2)                                  \
        {                                                                                                       \
        }                                                                                                       \
        static const char* getClassName() { return #NAME; }                                                     \
    };                                                                                                          \
    static_assert(std::string_view(stnbox::box(DIALOG).m_pcClassName) == #NAME, "the table names the class")

// Built on the stack only: their fields outgrow the box pool's chunk.
QUARLO_FST_FACE_BOX(FstMsg3940C, 3940);
QUARLO_FST_FACE_BOX(FstMsg3950C, 3950);
QUARLO_FST_FACE_BOX(FstMsg3960C, 3960);
QUARLO_FST_FACE_BOX(FstMsg3970C, 3970);

#undef QUARLO_FST_FACE_BOX

class TargObsC;

// What a target's two faces may differ by: Hz and V, slope distance,
// reflector height.
struct FaceLimitsS {
    static constexpr double ANGLE = 0.01570796;
    static constexpr double SLOPE_DIST = 0.2;
    static constexpr double REFL_HEIGHT = 0.0002;
};

// The face check of a target measured in both faces: the first difference
// beyond its limit shows its box (3940 Hz, 3950 V, 3960 slope distance where
// both faces have one, 3970 reflector height) with the target's id and the
// limit, and the answer is false. An Hz, V or reflector-height difference
// that is no number is refused under i_bRefuseUnknown (free station) and
// passes otherwise (height transfer).
bool checkFaceTolerances(const TargObsC& i_diff, const WStringC& i_pointId, bool i_bRefuseUnknown);
