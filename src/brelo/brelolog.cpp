#include "brelolog.h"

// Defines the category declared in the header, filtered as "brelo".
Q_LOGGING_CATEGORY(lcBrelo, "brelo")
