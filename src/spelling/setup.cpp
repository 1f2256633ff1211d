// SPDX-License-Identifier: MIT
#include "setup.h"

#include "spelling/dictionaries.h"
#include "spelling/personalwords.h"

namespace qv::spelling {

// Gathers the spelling settings by position; swapping the first two string lists would still
// compile.
SpellingSetup SystemSpellingSetup()
{
    return {SystemDictionaryFolders(), SystemLocaleNames(), PersonalWords::DefaultPath()};
}

} // namespace qv::spelling
