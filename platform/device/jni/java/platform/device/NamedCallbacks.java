package platform.device;

/**
 * The way back from the Java side into the app: a named callback for the first live scene object of
 * that name, delivered on the app's main thread in the order sent. Any Java thread may send.
 */
public final class NamedCallbacks {
  private NamedCallbacks() {}

  /** Queues the callback; a null text is no text. The app registers this method when it starts. */
  public static native void Send(String objectName, String methodName, String text);
}
