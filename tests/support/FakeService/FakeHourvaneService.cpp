#include "FakeService/FakeHourvaneService.h"
