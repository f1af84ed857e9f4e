// The start of a windowed program where there may be no display: Qt would print its own fatal
// message and abort, so the programs check first and catch Qt's fatal message as a fallback
// (a DISPLAY that names no reachable server). Header-only: the launcher uses it too.
#pragma once

#include "host_common/program_info.h"

#include <QApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace display_guard {

inline const char* programName = "";
inline QtMessageHandler previousHandler = nullptr;

inline void DuringStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::_Exit(ReportNoDisplay(programName));
    }
    previousHandler(type, context, message);
}

// The application, or null after the no-display message has been printed.
inline std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, const char* program) {
    if (!DisplayAvailable()) {
        ReportNoDisplay(program);
        return nullptr;
    }
    programName = program;
    previousHandler = qInstallMessageHandler(DuringStart);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    return application;
}

} // namespace display_guard
