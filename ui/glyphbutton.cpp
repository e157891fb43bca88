#include "glyphbutton.h"
