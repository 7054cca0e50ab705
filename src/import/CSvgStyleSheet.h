#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The rules of <style> elements, in their simple form: selectors that are
// an element name, "*", ".class", "#id" or a name with classes, alone or
// in comma lists. A rule with any other selector (descendants, attributes,
// pseudo-classes) and at-rules are passed over.
class CSvgStyleSheet {
 public:
  // Every element is matched against every rule, so a hostile sheet is cut
  // short here.
  static constexpr std::size_t kMaxRules = 1000;

  // What a selector is matched against.
  struct Element {
    QStringView name;
    QStringView id;
    QStringView classes;  // the class attribute: names separated by blanks
  };

  void Add(QStringView css);
  bool Empty() const { return m_rules.empty(); }
  // The declaration blocks of the rules that match, the least specific
  // first and, among equals, in the order written, so that applying them in
  // turn gives CSS's result.
  std::vector<QStringView> Matching(const Element& element) const;

 private:
  struct Selector {
    QString name;  // empty for any element
    QString id;
    QStringList classes;
    int Specificity() const;
    bool Matches(const Element& element) const;
  };
  struct Rule {
    Selector selector;
    QString declarations;
    int order = 0;
  };

  static bool ParseSelector(QStringView text, Selector& selector);

  std::vector<Rule> m_rules;
};
