// The login and settings globals the books tests set, for a tree whose shared
// services do not define them yet; with those services present this is empty.
#include <QString>

#if !__has_include("foundation/globals.h")
QString loginAName;
#endif
#if !__has_include("foundation/settings.h")
QString csKc;
QString csXsjgts;
#endif
