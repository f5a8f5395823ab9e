// Output to a controller that speaks the Topcon protocol: the remote party
// puts a request code into pool-data value 215 and a request flag into 216
// and 217, and the instrument answers with one record on the serial line.
#pragma once

// Sends the record that request value 215 asks for, i_offset added to the
// target distance. False when nothing was sent.
bool topconSendRequested(bool i_bSend, double i_offset);

// Sets the units the records carry: angle unit 2 (status 40) and metres
// (status 41). False when they do not read back.
bool topconInitUnits();
