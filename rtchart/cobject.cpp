// The object root's operations, which do nothing.
#include "rtchart/cobject.h"

CRuntimeClass* CObject::GetRuntimeClass() const { return nullptr; }
CObject::~CObject() = default;
void CObject::Serialize(CArchive&) {}
void CObject::AssertValid() const {}
void CObject::Dump(CDumpContext&) const {}
