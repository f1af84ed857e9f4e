// Option sets written through the form, shared by the tests that read them back as the emulator.
#pragma once

#include <QString>

namespace fronttest {

struct WrittenOptions {
    bool useExternal;
    bool bootFromBios;
    QString biosPath;
    unsigned code;         // the save method
    const char* flashPart; // the Flash part item ticked
    unsigned flashId;      // the identification word it stands for
};

// Adds the columns and rows of the option sets (one column, "row").
void AddOptionRows();
// Sets the row's options on a fresh form and closes it, which writes them to the settings store.
WrittenOptions WriteCurrentOptionsThroughTheForm();

} // namespace fronttest
