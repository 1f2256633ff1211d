// SPDX-License-Identifier: MIT
// The command line of a program with a window: Qt's parser with -h/--help
// and -v/--version, answered before the window system is reached, so both
// work without a display.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

namespace qv::core {

// The exit status of a mistake on the command line.
inline constexpr int kUsageErrorStatus = 2;

class ProgramOptions final
{
public:
    // name: the program's command; usage: what follows it on the usage line
    // ("[options] [FILE]").
    ProgramOptions(QString name, QString version, QString usage, const QString &description);
    ProgramOptions(const ProgramOptions &) = delete;
    ProgramOptions &operator=(const ProgramOptions &) = delete;

    // For the program's own options and arguments.
    QCommandLineParser &parser() { return m_parser; }

    // The help or the version text when arguments (the program's name
    // first) ask for one, whatever else they hold; nothing otherwise.
    std::optional<QString> informationRequested(const QStringList &arguments);
    // Parses arguments; nothing when they are fine, otherwise one line that
    // names the mistake and a line on how to get the help.
    std::optional<QString> parse(const QStringList &arguments);
    // The same mistake text, for a mistake the program finds itself.
    QString usageError(const QString &what) const;

    QString helpText() const;
    QString versionText() const;

    // argv as the program received it, before QApplication takes the
    // options that are its own.
    static QStringList RawArguments(int argc, char *argv[]);
    // True when the environment or the arguments name a window system for
    // Qt to reach (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM, -platform).
    // Without one, Qt ends the program as it starts, before the program has
    // read its arguments, so a mistake in them is best told first.
    static bool WindowSystemNamed(const QStringList &rawArguments);

private:
    QString m_name;
    QString m_version;
    QString m_usage;
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_versionOption;
};

} // namespace qv::core
