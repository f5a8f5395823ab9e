// The EDM set-up's notice that a setting could not be changed.
#pragma once

#include "appl/com/com_msg.h"

QUARLO_COM_BOX(EsuMsg1920C, 1920);
