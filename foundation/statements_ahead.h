#pragma once
#include <QString>

// The statements the last session kept prepared (its statement book, written when the data
// file is closed) are prepared again at the new session's first idle moments, a slice at a
// time once the month rows are prepared (their temp schema changes what the stock rows'
// statements compile to), so a session's first postings compile none of them. A posting
// that comes first compiles what it needs itself, as without a book.
void prepareStatementsAhead();
// True while texts of the book are still to be prepared.
bool statementsAheadPending();
// Where the program keeps its statement book.
QString statementBookFile();
