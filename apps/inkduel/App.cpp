#include "apps/inkduel/App.h"
