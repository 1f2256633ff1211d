// SPDX-License-Identifier: MIT
#include "programoptions.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace qv::core {

ProgramOptions::ProgramOptions(QString name, QString version, QString usage, const QString &description)
    : m_name(std::move(name))
    , m_version(std::move(version))
    , m_usage(std::move(usage))
    , m_help({QStringLiteral("h"), QStringLiteral("help")},
             QCoreApplication::translate("ProgramOptions", "Show this help and exit."))
    , m_versionOption({QStringLiteral("v"), QStringLiteral("version")},
                      QCoreApplication::translate("ProgramOptions", "Show the program's version and exit."))
{
    // A single dash starts one long option, never a bundle of letters:
    // Qt's own options (-platform, -stylesheet, -reverse) are still on the
    // raw command line when help and version are looked for, and their
    // letters must not read as -h or -v.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.setApplicationDescription(description);
    m_parser.addOption(m_help);
    m_parser.addOption(m_versionOption);
}

std::optional<QString> ProgramOptions::informationRequested(const QStringList &arguments)
{
    // Unknown options do not stop the parser; they are reported later, by
    // parse(), once the window system has taken its own.
    (void)m_parser.parse(arguments);
    if (m_parser.isSet(m_help))
        return helpText();
    if (m_parser.isSet(m_versionOption))
        return versionText();
    return std::nullopt;
}

std::optional<QString> ProgramOptions::parse(const QStringList &arguments)
{
    if (m_parser.parse(arguments))
        return std::nullopt;
    return usageError(m_parser.errorText());
}

QString ProgramOptions::usageError(const QString &what) const
{
    //: %1 is the program's name, %2 the mistake; the command in quotes stays as it is.
    return QCoreApplication::translate("ProgramOptions", "%1: %2\nTry '%1 --help' for more information.\n")
        .arg(m_name, what);
}

QString ProgramOptions::helpText() const
{
    // Qt's text names the program by the path it was started with, or not
    // at all before an application object exists: the usage line is ours.
    const QString text = m_parser.helpText();
    const qsizetype firstLineEnd = text.indexOf(QLatin1Char('\n'));
    //: The help's first line: %1 is the program's name, %2 what follows it ("[options] FILE").
    return QCoreApplication::translate("ProgramOptions", "Usage: %1 %2").arg(m_name, m_usage) +
           (firstLineEnd < 0 ? QStringLiteral("\n") : text.mid(firstLineEnd));
}

QString ProgramOptions::versionText() const
{
    return QStringLiteral("%1 %2\n").arg(m_name, m_version);
}

bool ProgramOptions::WindowSystemNamed(const QStringList &rawArguments)
{
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    }
    return rawArguments.contains(QStringLiteral("-platform")) || rawArguments.contains(QStringLiteral("--platform"));
}

QStringList ProgramOptions::RawArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace qv::core
