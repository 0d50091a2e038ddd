// Back/forward pointer buttons. The shell calls this function expression with one press or
// release of a history button:
//   { type: "mousedown" | "mouseup", button: 3 | 4, x, y, screenX, screenY, detail, buttons,
//     ctrlKey, shiftKey, altKey, metaKey }
// It dispatches the mouse event at the element under the pointer; a mouseup that the page does
// not cancel then walks the history, so a page can keep these buttons for itself.
(function (pointer) {
  var target = document.elementFromPoint(pointer.x, pointer.y) || document.documentElement || document;
  var event = new MouseEvent(pointer.type, {
    bubbles: true,
    cancelable: true,
    composed: true,
    view: window,
    detail: pointer.detail,
    screenX: pointer.screenX,
    screenY: pointer.screenY,
    clientX: pointer.x,
    clientY: pointer.y,
    button: pointer.button,
    buttons: pointer.buttons,
    ctrlKey: pointer.ctrlKey,
    shiftKey: pointer.shiftKey,
    altKey: pointer.altKey,
    metaKey: pointer.metaKey,
    relatedTarget: null
  });
  // The engine would derive these from the client position and the page's scroll and layers;
  // the shell reports the pointer position in all of them.
  ["x", "layerX", "pageX"].forEach(function (name) {
    Object.defineProperty(event, name, { value: pointer.x, enumerable: true });
  });
  ["y", "layerY", "pageY"].forEach(function (name) {
    Object.defineProperty(event, name, { value: pointer.y, enumerable: true });
  });
  target.dispatchEvent(event);
  if (pointer.type !== "mouseup" || event.defaultPrevented)
    return;
  if (pointer.button === 3)
    window.history.back();
  else if (pointer.button === 4)
    window.history.forward();
})
