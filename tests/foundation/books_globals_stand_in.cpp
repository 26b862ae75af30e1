// The login and settings globals the books tests set, until the shared-services
// code that defines them is in the tree; remove this file then.
#include <QString>

QString loginAName;
QString csKc;
QString csXsjgts;
