package platform.device;

import java.util.ArrayList;
import java.util.Comparator;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.PriorityQueue;

/**
 * The Java double of an Android side: the static methods of the side's own class hand each call
 * here, which reports it to the host, answers it from a table the host fills, throws where the host
 * says it fails, and sends the scripted callbacks back some frames later through NamedCallbacks.
 * It answers exactly as the host's recording stand-in does, so one script gives one trace on both.
 *
 * <p>Host side: Reset, the Answer and Fail methods, SendBackAfterCall, ClearScript, SendDue (once a
 * frame) and the Send methods. Android side: call, callBool, callInt, callText.
 */
public final class AndroidDouble {
  private AndroidDouble() {}

  /** What a scripted failure throws; it describes itself by its message alone. */
  public static final class ScriptedFailure extends RuntimeException {
    private static final long serialVersionUID = 1L;

    ScriptedFailure(String message) {
      super(message);
    }

    @Override
    public String toString() {
      return getMessage();
    }
  }

  private static final class Callback {
    final String object;
    final String method;
    final String argument;
    final int afterFrames;

    Callback(String object, String method, String argument, int afterFrames) {
      this.object = object;
      this.method = method;
      this.argument = argument;
      this.afterFrames = afterFrames;
    }
  }

  private static final class Pending {
    final long dueFrame;
    final long order; // of scheduling: callbacks due in one frame go in that order
    final String object;
    final String method;
    final String argument;

    Pending(long dueFrame, long order, String object, String method, String argument) {
      this.dueFrame = dueFrame;
      this.order = order;
      this.object = object;
      this.method = method;
      this.argument = argument;
    }
  }

  private static final class Script {
    boolean hasResult;
    Object result;
    final Map<String, Object> byKey = new HashMap<>();
    final List<Callback> callbacks = new ArrayList<>();
    String failure;
  }

  private static final Map<String, Script> scripts = new HashMap<>();
  // Earliest due first, so a frame looks only at what has come due.
  private static final PriorityQueue<Pending> pending =
      new PriorityQueue<>(
          Comparator.<Pending>comparingLong(p -> p.dueFrame).thenComparingLong(p -> p.order));
  private static long scheduled = 0;
  private static final List<Thread> senders = new ArrayList<>();

  /** The host sees each call as the Android side received it; a text argument may be null. */
  private static native void Observed(String method, Object[] args);

  /** The host's current frame, which the scripted delays count from. */
  private static native long HostFrame();

  private static Script scriptOf(String method) {
    return scripts.computeIfAbsent(method, m -> new Script());
  }

  // ---- host side ----

  public static synchronized void Reset() {
    scripts.clear();
    pending.clear();
  }

  public static synchronized void AnswerBool(String method, boolean value) {
    answer(method, Boolean.valueOf(value));
  }

  public static synchronized void AnswerInt(String method, int value) {
    answer(method, Integer.valueOf(value));
  }

  public static synchronized void AnswerLong(String method, long value) {
    answer(method, Long.valueOf(value));
  }

  /** A null text answers none. */
  public static synchronized void AnswerText(String method, String value) {
    answer(method, new Text(value));
  }

  public static synchronized void AnswerBoolForKey(String method, String key, boolean value) {
    scriptOf(method).byKey.put(key, Boolean.valueOf(value));
  }

  public static synchronized void AnswerIntForKey(String method, String key, int value) {
    scriptOf(method).byKey.put(key, Integer.valueOf(value));
  }

  public static synchronized void AnswerLongForKey(String method, String key, long value) {
    scriptOf(method).byKey.put(key, Long.valueOf(value));
  }

  public static synchronized void AnswerTextForKey(String method, String key, String value) {
    scriptOf(method).byKey.put(key, new Text(value));
  }

  public static synchronized void Fail(String method, String message) {
    scriptOf(method).failure = message;
  }

  /** A null argument sends no text; in it "{N}" stands for the call's argument N. */
  public static synchronized void SendBackAfterCall(
      String method, String object, String callbackMethod, String argument, int afterFrames) {
    scriptOf(method).callbacks.add(new Callback(object, callbackMethod, argument, afterFrames));
  }

  public static synchronized void ClearScript(String method) {
    scripts.remove(method);
  }

  /**
   * Sends the scripted callbacks due by this frame, in the order they were scheduled. One that cannot
   * be sent does not hold back the rest: the first failure is rethrown once all have been tried.
   */
  public static void SendDue(long frame) {
    List<Pending> due;
    synchronized (AndroidDouble.class) {
      Pending first = pending.peek();
      if (first == null || first.dueFrame > frame) return;
      due = new ArrayList<>();
      while (!pending.isEmpty() && pending.peek().dueFrame <= frame) due.add(pending.poll());
    }
    RuntimeException failure = null;
    for (Pending p : due) {
      try {
        NamedCallbacks.Send(p.object, p.method, p.argument);
      } catch (RuntimeException e) {
        if (failure == null) failure = e;
      }
    }
    if (failure != null) throw failure;
  }

  /** A thread of the Android side's own sends one callback; returns once it is sent. */
  public static void SendFromThread(String object, String method, String text) throws InterruptedException {
    Thread sender = new Thread(() -> NamedCallbacks.Send(object, method, text), "android-side-sender");
    sender.start();
    sender.join();
  }

  /** A thread of the Android side's own starts sending prefix0, prefix1, ... ; returns at once. */
  public static void StartSending(String object, String method, String prefix, int count) {
    Thread sender =
        new Thread(
            () -> {
              for (int i = 0; i < count; ++i) NamedCallbacks.Send(object, method, prefix + i);
            },
            "android-side-sender");
    synchronized (AndroidDouble.class) {
      senders.add(sender);
    }
    sender.start();
  }

  /** Waits until every thread that StartSending started has sent everything. */
  public static void AwaitSending() throws InterruptedException {
    List<Thread> started;
    synchronized (AndroidDouble.class) {
      started = new ArrayList<>(senders);
      senders.clear();
    }
    for (Thread t : started) t.join();
  }

  // ---- Android side ----

  /** A text answer, or none; kept apart from the other kinds so a null text is still an answer. */
  private static final class Text {
    final String value;

    Text(String value) {
      this.value = value;
    }
  }

  private static void answer(String method, Object value) {
    Script script = scriptOf(method);
    script.hasResult = true;
    script.result = value;
  }

  private static String textOf(Object arg) {
    return arg == null ? "" : arg.toString();
  }

  // Replaces each "{N}" whose N (at most three digits) names an argument; other braces stay.
  private static String fill(String pattern, Object[] args) {
    StringBuilder out = new StringBuilder();
    for (int i = 0; i < pattern.length(); ++i) {
      char c = pattern.charAt(i);
      if (c == '{') {
        int close = pattern.indexOf('}', i);
        if (close > i + 1 && close - i - 1 <= 3) {
          String digits = pattern.substring(i + 1, close);
          boolean allDigits = true;
          for (int k = 0; k < digits.length(); ++k)
            allDigits &= digits.charAt(k) >= '0' && digits.charAt(k) <= '9';
          if (allDigits) {
            int index = Integer.parseInt(digits);
            if (index < args.length) {
              out.append(textOf(args[index]));
              i = close;
              continue;
            }
          }
        }
      }
      out.append(c);
    }
    return out.toString();
  }

  /** The scripted answer of the call, or null when there is none; throws a scripted failure. */
  private static Object serve(String method, Object[] args) {
    Observed(method, args);
    synchronized (AndroidDouble.class) {
      Script script = scripts.get(method);
      if (script == null) return null;
      if (script.failure != null) throw new ScriptedFailure(script.failure);
      // The replies are queued before the answer is checked: the Android side acts either way.
      if (!script.callbacks.isEmpty()) {
        long now = HostFrame();
        for (Callback cb : script.callbacks) {
          String argument = cb.argument == null ? null : fill(cb.argument, args);
          pending.add(
              new Pending(
                  now + Math.max(cb.afterFrames, 1), scheduled++, cb.object, cb.method, argument));
        }
      }
      Object result = script.hasResult ? script.result : null;
      if (args.length > 0 && args[0] instanceof String && script.byKey.containsKey(args[0]))
        result = script.byKey.get(args[0]);
      return result;
    }
  }

  public static void call(String method, Object... args) {
    serve(method, args);
  }

  public static boolean callBool(String method, Object... args) {
    Object result = serve(method, args);
    if (result == null) return false;
    if (!(result instanceof Boolean)) throw new ScriptedFailure("the scripted answer is not a boolean");
    return (Boolean) result;
  }

  public static int callInt(String method, Object... args) {
    Object result = serve(method, args);
    if (result == null) return 0;
    if (!(result instanceof Integer)) throw new ScriptedFailure("the scripted answer is not a 32-bit integer");
    return (Integer) result;
  }

  public static String callText(String method, Object... args) {
    Object result = serve(method, args);
    if (result == null) return null;
    if (!(result instanceof Text)) throw new ScriptedFailure("the scripted answer is not a text");
    return ((Text) result).value;
  }
}
