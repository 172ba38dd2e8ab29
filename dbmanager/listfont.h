// The font of the database manager's lists: the face at the size in points
// (the family's default size for 0 or less), bold at weight 956.
#pragma once

#include <QFont>

#include <memory>

std::unique_ptr<QFont> MakeListFont(const char* face, int size, int bold);
