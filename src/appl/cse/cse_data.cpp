#include "appl/cse/cse_data.h"

CseDataC* CseDataC::getInstance()
{
    static CseDataC s_theCodingData;
    return &s_theCodingData;
}

CseDataC* getCodingData()
{
    return CseDataC::getInstance();
}
