// The adget behind the reflector plan of the construction programs: where
// the reflector and the instrument lie along and across a reference line.
// The program owns the four values; a value it does not give (no pointer)
// counts as unset.
#pragma once

#include "lib_mmi/adget.h"

class ReflectorPosAdgC : public LeafAdgC {
public:
    ReflectorPosAdgC(IdT i_id, const double* i_pRefAlong, const double* i_pRefAcross, const double* i_pInsAlong,
                     const double* i_pInsAcross);
    // Releases a widget that is still attached.
    ~ReflectorPosAdgC() override;

    bool isValid() const override;

    const double* getReflectorAlong() const;
    const double* getReflectorAcross() const;
    const double* getInstrumentAlong() const;
    const double* getInstrumentAcross() const;

private:
    const double* m_pRefAlong;
    const double* m_pRefAcross;
    const double* m_pInsAlong;
    const double* m_pInsAcross;
};
