// SPDX-License-Identifier: MIT
#include "core/textsearch.h"

#include <algorithm>
#include <utility>

namespace qv::core {

namespace {

bool IsAsciiAlnum(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

int Length(std::string_view s)
{
    return static_cast<int>(s.size());
}

// The item at position p, forward from byte position from.
std::optional<int> TestForward(SearchState &state, std::string_view t, int p, int from)
{
    const auto &s = state.searchText;
    const int m = Length(s);
    for (;;) {
        const int f = FindForward(t, s, from);
        state.foundPos = f;
        if (f == 0)
            return std::nullopt;
        if (!state.wholeWord || IsWholeWord(t, f, m))
            return f;
        if (f + m > Length(t))
            return std::nullopt;
        state.searchStart = p;
        from = f + 1;
    }
}

// The item at position p, backward over the occurrences beginning at or
// before last.
std::optional<int> TestBackward(SearchState &state, std::string_view t, int p, int last)
{
    const auto &s = state.searchText;
    const int m = Length(s);
    for (;;) {
        const int f = last < 1 ? 0 : FindBackward(t, s, last);
        state.foundPos = f;
        if (f == 0)
            return std::nullopt;
        if (!state.wholeWord || IsWholeWord(t, f, m))
            return f;
        if (f <= 1)
            return std::nullopt;
        state.searchStart = p;
        last = f - 1;
    }
}

} // namespace

int FindForward(std::string_view text, std::string_view needle, int from)
{
    if (needle.empty() || from < 1 || static_cast<size_t>(from - 1) > text.size())
        return 0;
    const size_t at = text.find(needle, static_cast<size_t>(from - 1));
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int FindBackward(std::string_view text, std::string_view needle, int last)
{
    if (needle.empty() || last < 1)
        return 0;
    const size_t at = text.rfind(needle, static_cast<size_t>(last - 1));
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool IsWholeWord(std::string_view text, int f, int m)
{
    const bool before = f > 1 && IsAsciiAlnum(static_cast<unsigned char>(text[static_cast<size_t>(f - 2)]));
    const bool after =
        f + m <= Length(text) && IsAsciiAlnum(static_cast<unsigned char>(text[static_cast<size_t>(f + m - 1)]));
    return !before && !after;
}

std::optional<SearchMatch> RunSearch(SearchState &state, SearchDirection direction, ByteSelection selection,
                                     const SearchItems &items)
{
    const bool firstPass = std::exchange(state.firstPass, false);
    if (state.searchText.empty() || items.count <= 0)
        return std::nullopt;
    state.searchEnded = false;
    const int m = Length(state.searchText);
    const int first = std::clamp(state.searchStart, 1, items.count);

    if (direction == SearchDirection::Forward) {
        for (int p = first; p <= items.count; ++p) {
            const std::string t = items.lowerText(p);
            const int from = (p == first && !firstPass) ? selection.end + 1 : 1;
            if (const auto f = TestForward(state, t, p, from))
                return SearchMatch{p, *f};
            if (p == items.count)
                state.searchEnded = true;
            if (items.passed)
                items.passed(p);
        }
        return std::nullopt;
    }

    for (int p = first; p >= 1; --p) {
        const std::string t = items.lowerText(p);
        // The first item: occurrences whose last byte lies at or before the
        // selection's start, counted 1-based.
        const int last = p == first ? selection.start - m + 1 : Length(t) - m + 1;
        if (const auto f = TestBackward(state, t, p, last))
            return SearchMatch{p, *f};
        if (p == 1)
            state.searchEnded = true;
        if (items.passed)
            items.passed(p);
    }
    return std::nullopt;
}

} // namespace qv::core
