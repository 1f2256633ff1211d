// SPDX-License-Identifier: MIT
// Not built yet: each editor aid is an empty handler (see the header).
#include "editoraids.h"

namespace qv::app {

void EditorAids::Undo() {}
void EditorAids::Cut() {}
void EditorAids::Copy() {}
void EditorAids::Paste() {}
void EditorAids::Delete() {}
void EditorAids::SelectAll() {}
void EditorAids::Tab() {}
void EditorAids::TabSpaces() {}
void EditorAids::WordWrap() {}
void EditorAids::Find() {}
void EditorAids::FindNext() {}
void EditorAids::FindPrev() {}
void EditorAids::FindCancel() {}
void EditorAids::CancelSearchResult() {}
void EditorAids::TextBoxClicked() {}

} // namespace qv::app
