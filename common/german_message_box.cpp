#include "common/german_message_box.h"

#include "platform/tv/commands.h"

uint16_t GermanMessageBox(const std::string&, uint16_t) { return cmCancel; }
