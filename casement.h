// Casement: the one include an application needs.
#pragma once

#include "core/application.h"
#include "core/control.h"
#include "core/error_box.h"
#include "core/file_name.h"
#include "core/message.h"
#include "core/window_class.h"
#include "forms/form.h"
#include "graphics/brush.h"
#include "graphics/color.h"
#include "graphics/cursor.h"
#include "graphics/font.h"
#include "graphics/icon.h"
#include "graphics/pen.h"
