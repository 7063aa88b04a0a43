#pragma once
// The libraries read and write numbers with a point, whatever locale the
// Python program chose (locale.setlocale(locale.LC_ALL, "") and the like):
// for the length of one call, the calling thread reads and writes numbers as
// the "C" locale does, the program's locale staying as it is for every other
// thread and after the call. Used as py::call_guard<CNumbers>().
#include <clocale>
#include <locale.h>

namespace lrp::python {

class CNumbers {
public:
    CNumbers()
        : numbers_(newlocale(LC_NUMERIC_MASK, "C", duplocale(uselocale(nullptr)))),
          previous_(numbers_ ? uselocale(numbers_) : nullptr) {}
    ~CNumbers() {
        if (!numbers_) return;
        uselocale(previous_);
        freelocale(numbers_);
    }
    CNumbers(const CNumbers&) = delete;
    CNumbers& operator=(const CNumbers&) = delete;

private:
    locale_t numbers_;
    locale_t previous_;
};

} // namespace lrp::python
