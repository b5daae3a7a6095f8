// Functions the browser tests run inside the page, shared by both engines'
// runners. Each is sent to the page as its source text, so it may use
// nothing from outside its own body.

// The colour the engine computes for a CSS colour text, to compare computed
// styles without guessing its rounding.
export function computedColourOf(value: string) {
  const probe = document.createElement("div");
  probe.style.color = value;
  document.body.append(probe);
  const computed = getComputedStyle(probe).color;
  probe.remove();
  return computed;
}
