#pragma once
// A game file that reaches the cipher library past its adapter.
#include <nettle/des.h>

#include "engine/crypto/Cipher.h"
