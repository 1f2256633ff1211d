// SPDX-License-Identifier: MIT
// The words of a PDF and where they stand, as pdftotext -bbox reads them
// (poppler-utils), for the tests that check a printout.
#pragma once

#include "support/processrun.h"

#include <QRegularExpression>
#include <QString>

#include <vector>

namespace qv::test {

// A word, in points from its page's top-left corner; pages count from 1.
struct PdfWord
{
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

struct PdfWords
{
    bool ok = false; // false: pdftotext failed, error says why
    QString error;
    int pages = 0;
    std::vector<PdfWord> words; // in pdftotext's order
};

inline PdfWords ReadPdfWords(const QString &pdf)
{
    const ProcessRun run = RunProgram(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    PdfWords read;
    read.ok = run.exitCode == 0;
    read.error = QString::fromLocal8Bit(run.err);
    static const QRegularExpression pattern(QStringLiteral(
        R"re((<page )|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    auto matches = pattern.globalMatch(QString::fromUtf8(run.out));
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        if (!m.captured(1).isEmpty()) {
            ++read.pages;
            continue;
        }
        read.words.push_back({read.pages, m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble(),
                              m.captured(5).toDouble(), m.captured(6)});
    }
    return read;
}

} // namespace qv::test
