#include "framework/logging/Logger.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/base/TypeName.h"

using namespace Engine;

void Logger::Log(const FormatArg& message) {
    if (printLog) WriteLog(LogType::Info, message.Text());
}

void Logger::LogWarning(const FormatArg& message) {
    if (printLog) WriteLog(LogType::Warning, message.Text());
}

void Logger::LogError(const FormatArg& message) { WriteLog(LogType::Error, message.Text()); }

void Logger::LogException(const std::exception& e) { LogError(TypeName(typeid(e)) + ": " + EscapeControls(e.what())); }
