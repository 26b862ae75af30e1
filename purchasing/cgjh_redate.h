#pragma once
#include "foundation/docwin/header_edit.h"

// The header of a pending purchase receipt (jxc_jhd) as the change-date dialog left
// it (partySn the supplier): rewrites the header, moves the lines of every operator
// to the new number and points the document's contract at the new number and
// supplier, all or nothing. The amounts, lines and salesperson stay as they are.
void saveCgjhHeaderEdit(const docwin::HeaderEdit& e);
