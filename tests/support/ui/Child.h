#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

namespace dw {

// The control of type T named `name` inside `root`, as the window's tests
// reach a page's controls. A missing one throws, which fails the test that
// asked for it instead of handing it a null pointer.
template <class T>
T* Child(const QObject& root, const char* name) {
  T* control = root.findChild<T*>(QString::fromLatin1(name));
  if (control == nullptr) throw std::logic_error(std::string("no control named ") + name);
  return control;
}

}  // namespace dw
