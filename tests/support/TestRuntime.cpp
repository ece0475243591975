#include "TestRuntime.h"
