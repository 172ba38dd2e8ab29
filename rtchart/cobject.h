// The root of the chart library's value and document classes: the class
// library's object root reduced to its virtual operations, in their order
// (run-time class query, destructor, serialisation, validity check, dump),
// none of which does anything here.
#pragma once

#include "platform/base/export.h"

#define PERIDANE_API LL_EXPORT

struct CRuntimeClass;
class CArchive;
class CDumpContext;

class PERIDANE_API CObject {
public:
    // Null: the chart classes carry no run-time class information.
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject();
    virtual void Serialize(CArchive& archive);
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& context) const;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};
