#pragma once

// Fixes the zone, the locale and the standard paths before anything reads them, so no test
// depends on the machine or touches the developer's own data.
void PrepareTestEnvironment();
