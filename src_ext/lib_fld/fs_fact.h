// Makes the record object for a stored record whose type is known only from
// the flash: the data manager, the export and the point search read every
// type through it.
#pragma once

#include "lib_fld/fs_item.h"

class FSRecordFactoryC {
public:
    FSRecordFactoryC() = delete;

    // A new object of the record's class from the record pool, restored from
    // the address; none for an invalid address, a byte that is no record
    // type, an exhausted pool or a record that cannot be read. The caller
    // owns the object.
    static FSItemC* create(const FSAddressC& i_address);
};
