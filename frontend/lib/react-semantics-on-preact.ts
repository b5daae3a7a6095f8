import { options } from "preact";

// The page and its widget primitives are written against React; Preact's
// compatibility layer runs them at a fraction of React's size. Two of
// React's semantics that the primitives rely on differ in Preact itself and
// are restored here, before anything renders.

// Effects. Preact runs them after the next animation frame; React runs them
// in a task of their own right after the commit. The pop-ups attach their
// Escape, outside-press and pointer-corridor listeners in effects, so those
// must be live as soon as the pop-up is, and never wait on a frame that a
// hidden window (or a test's controlled clock) does not draw. A message to
// ourselves is such a task: it is neither a timer nor a frame.
const pendingEffects: (() => void)[] = [];
const effectChannel = new MessageChannel();
effectChannel.port1.onmessage = () => {
  for (const flush of pendingEffects.splice(0)) flush();
};
options.requestAnimationFrame = (flush) => {
  pendingEffects.push(flush);
  effectChannel.port2.postMessage(null);
};

// Key names. React hands its handlers a key name taken from the key code
// when the browser reports "Unidentified", as WebKitGTK does for Shift+Tab;
// Preact hands over the browser's own event. The dialog's focus trap reads
// `key === "Tab"` to wrap Shift+Tab from its first control to its last.
const keyNamesByCode: Record<number, string> = {
  8: "Backspace",
  9: "Tab",
  13: "Enter",
  27: "Escape",
  32: " ",
  33: "PageUp",
  34: "PageDown",
  35: "End",
  36: "Home",
  37: "ArrowLeft",
  38: "ArrowUp",
  39: "ArrowRight",
  40: "ArrowDown",
  46: "Delete",
};
const previousEventHook: ((event: Event) => unknown) | undefined = options.event?.bind(options);
options.event = (event: Event) => {
  if (event instanceof KeyboardEvent && event.key === "Unidentified" && keyNamesByCode[event.keyCode])
    Object.defineProperty(event, "key", { value: keyNamesByCode[event.keyCode] });
  return previousEventHook ? previousEventHook(event) : event;
};
