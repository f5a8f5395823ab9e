#include "appl/com/com_pendcode.h"

#include "appl/com/com_rec.h"
#include "appl/com/cse_data.h"

FSAddressC storeFixedPointWithCode(char i_applId, const WStringC& i_code,
                                   const std::function<FSAddressC(const WStringC& i_pointCode)>& i_store)
{
    CseDataC* const pCode = ownPendingCode(i_applId);
    // An empty code names nothing: the point keeps what its program calls it.
    const bool bTakesCode = pCode != nullptr && pCode->getCodeText()[0] != '\0';
    const FSAddressC address = i_store(bTakesCode ? WStringC(pCode->getCodeText()) : i_code);
    if (pCode != nullptr && address.isValid()) {
        pCode->setCodePending(false);
    }
    return address;
}
