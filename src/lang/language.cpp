#include "lang/language.h"
