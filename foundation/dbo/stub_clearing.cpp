// Placeholder until the clearing drivers are written.
#include "foundation/dbo/dbo.h"

void clearBusinessData() {}
void reinitBasicData() {}
