// Every object type the program reads from or writes to a framework stream,
// registered before the framework starts, in a fixed order.
#pragma once

void RegisterTarvoTypes();
