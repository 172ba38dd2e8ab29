// What the indicator families share: the facts of a class (display name,
// class id, data and plot classes, value names) answered from one table
// entry, two fixed lines as values 2 and 3, and a second constant beside the
// base's one for the classes with two.
#pragma once

#include "indicators/indicator.h"

namespace ll {

struct IndicatorFacts {
    const char* name;  // display name, also the class name
    int classId;
    DataClass dataClass;
    PlotClass plotClass;
    const char* const* valueNames;  // ending with a null entry
};

template <class Base>
class Described : public Base {
public:
    const char* GetClassNameA() override { return facts_.name; }
    int isA() override { return facts_.classId; }
    DataClass GetDataClass() override { return facts_.dataClass; }
    PlotClass GetPlotClass() override { return facts_.plotClass; }
    const char* const* GetValueNames() override { return facts_.valueNames; }

protected:
    Described(IndicatorLibrary* library, const IndicatorFacts& facts) : Base(library), facts_(facts) {}

    const IndicatorFacts& facts_;
};

// Values 2 and 3 are two fixed lines, the same at every date.
template <class Base>
class WithLines : public Described<Base> {
public:
    float GetUserValue2(short, int32_t) override { return upper_; }
    float GetUserValue2(short) override { return upper_; }
    float GetUserValue3(short, int32_t) override { return lower_; }
    float GetUserValue3(short) override { return lower_; }

protected:
    WithLines(IndicatorLibrary* library, const IndicatorFacts& facts, float upper, float lower)
        : Described<Base>(library, facts), upper_(upper), lower_(lower) {}

private:
    float upper_, lower_;
};

// Two constants: the base's `constant` first, then `constant2`; the array
// forms use entries 0 and 1, the three-reference forms the first two
// references, and setting resets first.
template <class Base>
class TwoConstants : public Described<Base> {
public:
    int NumConstants() override { return 2; }
    void GetConstant(Constant* out) override {
        out[0] = this->constant;
        out[1] = constant2;
    }
    void GetConstant(Constant& a, Constant& b, Constant&) override {
        a = this->constant;
        b = constant2;
    }
    void SetConstant(const Constant* in) override {
        this->Reset();
        this->constant = in[0];
        constant2 = in[1];
    }
    void SetConstant(const Constant& a, const Constant& b, const Constant&) override {
        this->Reset();
        this->constant = a;
        constant2 = b;
    }

protected:
    TwoConstants(IndicatorLibrary* library, const IndicatorFacts& facts, const Constant& first, const Constant& second)
        : Described<Base>(library, facts), constant2(second) {
        this->constant = first;
    }

    Constant constant2;
};

}  // namespace ll
