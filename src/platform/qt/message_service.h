#pragma once
// The message service is plain C++ and lives in platform/message_service.h; this path is
// kept for the windows that include it from here.
#include "platform/message_service.h"
